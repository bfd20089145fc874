#pragma once

#include <QString>

#include <array>

// What each of the seven types must leave in the workbook, written out by hand.
struct TypeCase {
    const char16_t* listText;
    const char16_t* typeCell;
    const char* hiddenColumns; // hidden columns among D to Q of 参数
    const char* ownColumn;     // the column its report builder tests
};

inline const std::array<TypeCase, 7> kTypeCases{{
    {u"设立", u"设立", "FGHIJKLMNOPQ", "D"},
    {u"增资", u"增资", "DEHIJKLMNOPQ", "F"},
    {u"分期(首次)", u"分期(首次)", "DEFGJKLMNOPQ", "H"},
    {u"分期(非首次)", u"分期(非首次)", "DEFGHILMNOPQ", "J"},
    {u"减资", u"减资", "DEFGHIJKNOPQ", "L"},
    {u"分期补足后增资", u"分期补足后增资", "DEFGHIJKLMNO", "P"},
    {u"盈余公积、未分配利润等增资", u"资本公积", "DEFGHIJKLMPQ", "N"},
}};

// Texts that name no type: full-width parentheses, blanks, nothing.
inline const std::array<const char16_t*, 6> kTextsOfNoType{
    u"分期（首次）", u"设立 ", u" 增资", u"", u"资本公积", u"分期补足后增资\n",
};
