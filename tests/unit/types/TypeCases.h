#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

// What each of the seven types must leave in the workbook, written out by hand.
struct TypeCase {
    const char16_t* listText;
    const char16_t* typeCell;
    const char* hiddenColumns; // hidden columns among D to Q of 参数
    const char* ownColumn;     // the column its report builder tests
    const char* name;          // the case's name in the test list
};

// How a case shows in test lists and failure messages: by its name.
inline void PrintTo(const TypeCase& type, std::ostream* out) {
    *out << type.name;
}

// Names the parameterised cases after their type ("SevenTypes/...Test.X/Increase").
inline std::string typeCaseName(const ::testing::TestParamInfo<TypeCase>& info) {
    return info.param.name;
}

inline const std::array<TypeCase, 7> kTypeCases{{
    {u"设立", u"设立", "FGHIJKLMNOPQ", "D", "Establishment"},
    {u"增资", u"增资", "DEHIJKLMNOPQ", "F", "Increase"},
    {u"分期(首次)", u"分期(首次)", "DEFGJKLMNOPQ", "H", "InstalmentFirst"},
    {u"分期(非首次)", u"分期(非首次)", "DEFGHILMNOPQ", "J", "InstalmentLater"},
    {u"减资", u"减资", "DEFGHIJKNOPQ", "L", "Reduction"},
    {u"分期补足后增资", u"分期补足后增资", "DEFGHIJKLMNO", "P", "InstalmentIncrease"},
    {u"盈余公积、未分配利润等增资", u"资本公积", "DEFGHIJKLMPQ", "N", "ReserveIncrease"},
}};

// Texts that name no type: full-width parentheses, blanks, nothing.
inline const std::array<const char16_t*, 6> kTextsOfNoType{
    u"分期（首次）", u"设立 ", u" 增资", u"", u"资本公积", u"分期补足后增资\n",
};
