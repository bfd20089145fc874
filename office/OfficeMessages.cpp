/*
 * Turns a failed office operation into a sentence for the user, followed by the office's own text.
 * One path picks the sentence from the error class found in that text, the other from a refusal
 * reason the caller has already settled. Both join the two parts through withOfficeText, and
 * nothing is kept between calls but a constant table and a compiled pattern.
 */
#include "office/OfficeMessages.h"

#include <QRegularExpression>

#include <array>

namespace quvena::office {
namespace {

// The office's classes of error codes, as its messages name them, and what each means to the
// user. A class not listed says only what failed.
struct ErrorClass {
    const char* name;
    // UTF-8 bytes, so they are read with fromUtf8.
    const char* text;
};
constexpr std::array kErrorClasses{
    ErrorClass{"Space", "磁盘空间不足"},
    ErrorClass{"Access", "没有权限写入或读取该位置，或磁盘已满"},
    ErrorClass{"NotExists", "文件或文件夹不存在（可能已被移走或删除）"},
    ErrorClass{"Path", "文件夹不存在或路径无效"},
    ErrorClass{"AlreadyExists", "同名文件已存在"},
    ErrorClass{"Locking", "文件正被其他程序使用（已被锁定）"},
    ErrorClass{"Read", "读取文件失败"},
    ErrorClass{"Write", "写入文件失败"},
    ErrorClass{"Create", "无法建立文件"},
    ErrorClass{"Format", "文件已损坏或格式不受支持"},
    ErrorClass{"Import", "文件已损坏或格式不受支持"},
    ErrorClass{"Export", "无法按该格式保存"},
    ErrorClass{"Version", "文件的版本不受支持"},
    ErrorClass{"NotSupported", "办公软件不支持这一操作"},
    ErrorClass{"Abort", "操作被中止"},
};

} // namespace

QString withOfficeText(const QString& sentence, const QString& officeText) {
    // Office text of blanks alone counts as none: the sentence then ends without a line break.
    return officeText.trimmed().isEmpty() ? sentence : sentence + u'\n' + officeText.trimmed();
}

QString officeFailureText(const QString& what, const QString& officeText) {
    // "Error Area:Io Class:Space Code:9" captures "Space", which selects 磁盘空间不足.
    static const QRegularExpression code(QStringLiteral(R"(Error Area:\s*\w+\s+Class:\s*(\w+))"));
    const QRegularExpressionMatch match = code.match(officeText);
    if (match.hasMatch()) {
        const QString errorClass = match.captured(1);
        // Names must match exactly, letter case included; an unlisted class falls through to the
        // general sentence.
        for (const ErrorClass& known : kErrorClasses)
            if (errorClass == QLatin1String(known.name))
                return withOfficeText(QString::fromUtf8(known.text), officeText);
    }
    return withOfficeText(QStringLiteral("办公软件无法%1").arg(what), officeText);
}

QString openFailureText(OpenRefusal refusal, const QString& officeText) {
    switch (refusal) {
    case OpenRefusal::Password:
        return withOfficeText(QStringLiteral("文件设有打开密码"), officeText);
    case OpenRefusal::Missing:
        return withOfficeText(QStringLiteral("文件已被移走或删除"), officeText);
    case OpenRefusal::Unreadable:
        return withOfficeText(QStringLiteral("办公软件无法读取该文件（已损坏或格式不受支持）"), officeText);
    // Goes on to the general sentence after the switch.
    case OpenRefusal::Unknown:
        break;
    }
    return withOfficeText(QStringLiteral("办公软件无法打开该文件"), officeText);
}

} // namespace quvena::office
