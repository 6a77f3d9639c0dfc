/*
 * Answers text queries from the subclass's shownText, reporting no selection and no attributes.
 */
#include "controls/ReadOnlyAccessibleText.h"

namespace controls {

QString ReadOnlyAccessibleText::text(int startOffset, int endOffset) const {
    // Returns the characters from startOffset up to but not including endOffset; offsets 2 and 5
    // give three characters.
    return shownText().mid(startOffset, endOffset - startOffset);
}

int ReadOnlyAccessibleText::characterCount() const {
    return int(shownText().size());
}

void ReadOnlyAccessibleText::selection(int, int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = 0;
}

QString ReadOnlyAccessibleText::attributes(int offset, int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

} // namespace controls
