#include "project/ProjectFile.h"

#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "platform/ProgramFolder.h"
#include "project/CRC1632.h"
#include "project/FileHelpers.h"
#include "project/ProjectFileLayout.h"
#include "project/ProjectRecord.h"
#include "project/TimeStamp.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QFile>
#include <QtEndian>

#include <memory>

namespace modFile {

namespace {

using modLanguage::LanguageText;
using namespace project;

using platform::vbCrLf;
constexpr int LoadErrorStyle = platform::vbCritical | platform::vbOKOnly | platform::vbMsgBoxSetForeground;
constexpr int LoadDoneStyle = platform::vbInformation | platform::vbOKOnly | platform::vbMsgBoxSetForeground;

// No project file comes near this; a bigger file is refused instead of being read into memory.
constexpr qint64 LargestAcceptedFile = 64 * 1024 * 1024;

// The name the previous file had while it was replaced: the path without its last three characters,
// followed by "old".
QString backupNameOf(const QString &path) {
    return path.left(path.size() - 3) + QStringLiteral("old");
}

// Reports why a file was refused: the reason's text, the path where the reason names one, and the
// system's detail. A caller that reports the refusal in a box of its own gets the text and the detail
// instead, without the path it knows.
bool refuse(QString *failure, const QString &text, const QString &path, const QString &detail = {}) {
    if (failure) {
        *failure = detail.isEmpty() ? text : text + vbCrLf + detail;
        return false;
    }
    QString shown = text;
    if (!path.isEmpty())
        shown += vbCrLf + path;
    if (!detail.isEmpty())
        shown += vbCrLf + detail;
    platform::MsgBox(shown, LoadErrorStyle, LanguageText[msg::Load]);
    return false;
}

void showLoaded(const QString &path, const QString &description) {
    if (description.isEmpty()) {
        platform::MsgBox(LanguageText[msg::ProjectLoadedNoDescription] + vbCrLf + path, LoadDoneStyle,
                         LanguageText[msg::Load]);
        return;
    }
    platform::MsgBox(LanguageText[msg::ProjectLoaded] + vbCrLf + path + vbCrLf + vbCrLf +
                         LanguageText[msg::FileDescription] + vbCrLf + description + vbCrLf +
                         QStringLiteral("..."),
                     LoadDoneStyle, LanguageText[msg::Load]);
}

bool hasProjectMagicAndVersion(const QByteArray &content) {
    return content.left(4) == "ZQLV" && qFromLittleEndian<qint32>(content.constData() + 4) == 3;
}

} // namespace

bool SaveProject(const QString &path, QString *errorText) {
    ProjectHeader.Magic = QStringLiteral("ZQLV");
    ProjectHeader.Version = 3;
    ProjectHeader.TimeStamp = modHelp::GetTimeStamp();
    ProjectHeader.HeaderLength = ProjectHeaderSize;

    const QByteArray body = dataBytes(ProjectData);
    ProjectHeader.FileLength = ProjectFileSize;
    ProjectHeader.BodyCrc = CRC1632().crc32Bytes(body);

    // No half-written file: the project file and the autosave keep their old content until the new one is
    // completely on disk, and the reason of a failure goes to the caller. Every project holds the LAN
    // module's logins (at least the factory's default), so no project file is anyone's but its owner's.
    QString error;
    if (!replaceFileContent(path, headerBytes(ProjectHeader) + body, FileReaders::OwnerOnly, error)) {
        if (errorText)
            *errorText = error;
        return false;
    }
    // A backup left by an earlier, interrupted save is outdated now; one that is the file itself stays.
    const QString backup = backupNameOf(path);
    if (backup.compare(path, Qt::CaseInsensitive) != 0)
        (void)KillFile(backup);
    return true;
}

bool LoadProject(const QString &path, QString *failure) {
    if (failure)
        failure->clear();
    if (const QString problem = readProblem(path); !problem.isEmpty())
        return refuse(failure, LanguageText[msg::Unreadable], path, problem);
    if (!FileExists(path))
        return refuse(failure, LanguageText[msg::ProjectFileMissing], path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(failure, LanguageText[msg::Unreadable], path, file.errorString());
    const qint64 size = file.size();
    if (size < ProjectHeaderSize || size > LargestAcceptedFile)
        return refuse(failure, LanguageText[msg::ProjectFileSizeWrong], path);
    const QByteArray content = file.readAll();
    if (content.size() != size)
        return refuse(failure, LanguageText[msg::Unreadable], path, file.errorString());
    if (!hasProjectMagicAndVersion(content))
        return refuse(failure, LanguageText[msg::ProjectFileVersionUnknown], path);

    const QByteArrayView body = QByteArrayView(content).sliced(ProjectHeaderSize);
    auto header = std::make_unique<ProjectHeaderRecord>();
    auto data = std::make_unique<ProjectDataRecord>();
    if (!readHeader(content, *header))
        return false;
    if (CRC1632().crc32Bytes(body) != header->BodyCrc)
        return refuse(failure, LanguageText[msg::ProjectDataWrong], QString());
    // The CRC only vouches for the bytes that are there; a body cut short cannot fill the record.
    if (!readData(body, *data))
        return refuse(failure, LanguageText[msg::ProjectFileSizeWrong], path);
    // A refused file changes nothing: the record is replaced only here, after every check passed.
    ProjectHeader = *header;
    ProjectData = *data;
    showLoaded(path, ProjectData.FileDescription.withoutPadding());
    return true;
}

QString AutoSavePath() {
    return modDatatable::JoinPath(platform::writableProgramFolder(), QStringLiteral("Autosave.qlv"));
}

bool AutoSave() {
    const QString path = AutoSavePath();
    QString reason;
    if (SaveProject(path, &reason))
        return true;
    platform::MsgBox(LanguageText[msg::AutoSaveFailed].arg(path, reason),
                     platform::vbExclamation | platform::vbOKOnly | platform::vbMsgBoxSetForeground);
    return false;
}

} // namespace modFile
