#pragma once

#include <QString>

#include <optional>

namespace quvena::checks {

// The unified social credit code (统一社会信用代码) of GB 32100-2015: 18 characters from
// "0123456789ABCDEFGHJKLMNPQRTUWXY" (values 0 to 30; I, O, S, V and Z are not used), the last
// the check character of the first 17, weighted 3^(i-1) mod 31 and taken mod 31.
//
// What is wrong with a code as a finding says it; nullopt for a valid code. Letters typed in
// lower case and surrounding blanks are taken as the code written in capitals.
std::optional<QString> creditCodeFault(const QString& code);
// The check character of the first 17 characters of a code; nullopt when one is not a code character.
std::optional<QChar> creditCodeCheckCharacter(const QString& first17);

} // namespace quvena::checks
