#include "UserCmdFixture.h"

#include "text/FormLanguage.h"

TEST_F(UserCmdFixture, everyFormTextControlIsOnTheWindow) {
    open();
    EXPECT_EQ(modLanguage::FormTextControlsMissing(window()), QStringList());
    screenshot(QStringLiteral("usercmd-empty"));
}
