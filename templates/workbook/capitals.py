"""The helper sheet 大写: the capital numerals (人民币大写) of an amount in 元, by the rules of
the payment-settlement conventions:

- digits 零壹贰叁肆伍陆柒捌玖, units 拾佰仟万亿, 元角分, "整" after an amount that ends at 元
  or 角, never after 分; "人民币" written directly in front;
- zeros at the end of a group of four digits are not written; one 零 stands for a run of zeros
  inside the number (1,409.50 → 壹仟肆佰零玖元伍角整; 6,007.14 → 陆仟零柒元壹角肆分); a whole
  group of zeros between two non-zero groups gives one 零 (壹亿零柒仟元整);
- where a 零 is optional (元 digit 0 before a non-zero 角) it is written: 1,680.32 →
  壹仟陆佰捌拾元零叁角贰分; a zero 角 before a non-zero 分 gives 零 (叁佰贰拾伍元零肆分);
- amounts from ten keep their 壹拾 (壹拾万柒仟元零伍角叁分).

One row per amount: B the amount (formula), C the amount in 分, D the 元, E to P the twelve
integer positions (千亿 down to 元), Q the 角 part, R the 分 part or 整, S the finished text.
Amounts up to 999,999,999,999.99 either way; a negative amount gives "负" in front, and an amount
of 1万亿元 or more gives "金额超出大写范围" in place of numerals.
"""

from cells import column_letters

DIGITS = '"零壹贰叁肆伍陆柒捌玖"'
UNITS = ["", "拾", "佰", "仟"]
BEYOND = "金额超出大写范围"


def digit(p):
    return "MOD(INT($C{r}/10^%d),10)" % (p + 2)


def position_formula(p):
    name = "MID(%s,%s+1,1)&\"%s\"" % (DIGITS, digit(p), UNITS[p % 4])
    if p % 4 != 0:
        zero = 'IF(AND(%s<>0,INT($C{r}/10^%d)>0),"零","")' % (digit(p - 1), p + 3)
    else:
        zero = '""'
    text = "IF(%s<>0,%s,%s)" % (digit(p), name, zero)
    if p == 4:
        text += ('&IF(MOD(INT($C{r}/10^6),10000)<>0,"万",IF(AND(INT($C{r}/10^10)>0,%s<>0),"零",""))'
                 % digit(3))
    if p == 8:
        text += '&IF(MOD(INT($C{r}/10^10),10000)<>0,"亿","")'
    return "=" + text


def build_sheet(builder, sheet, amounts):
    builder.put(sheet, "A1", "金额大写计算表（自动，请勿修改）")
    headings = ["用途", "金额（元）", "分", "元"] + ["位%d" % p for p in range(11, -1, -1)] + ["角", "分", "大写"]
    for offset, heading in enumerate(headings):
        builder.put(sheet, "%s2" % column(offset), heading)
    for index, amount in enumerate(amounts):
        r = 3 + index
        cells = {
            "A": "金额%d" % (index + 1),
            "B": "=" + amount,
            "C": "=ROUND(ABS(N(B{r}))*100,0)",
            "D": "=INT($C{r}/100)",
        }
        for p in range(11, -1, -1):
            cells[column(4 + 11 - p)] = position_formula(p)
        jiao = "MOD(INT($C{r}/10),10)"
        fen = "MOD($C{r},10)"
        cells["Q"] = ('=IF(%s<>0,IF(AND($D{r}>0,%s=0),"零","")&MID(%s,%s+1,1)&"角",IF(AND(%s<>0,$D{r}>0),"零",""))'
                      % (jiao, digit(0), DIGITS, jiao, fen))
        cells["R"] = '=IF(%s<>0,MID(%s,%s+1,1)&"分","整")' % (fen, DIGITS, fen)
        # From 1万亿元 on the twelve positions cannot hold the amount: the text says so instead
        # of numerals that drop its highest digits (the data check calls the amount an error).
        cells["S"] = ('=IF($C{r}>=10^14,"%s",IF($C{r}=0,"人民币零元整","人民币"&IF(N(B{r})<0,"负","")&E{r}&F{r}&G{r}'
                      '&H{r}&I{r}&J{r}&K{r}&L{r}&M{r}&N{r}&O{r}&P{r}&IF($D{r}>0,"元","")&Q{r}&R{r}))' % BEYOND)
        for letter, value in cells.items():
            if letter in "AB" or index == 0:
                builder.put(sheet, "%s%d" % (letter, r), value.replace("{r}", str(r)))
    # The working columns are the same for every row: filled down from the first.
    builder.fill_down(sheet, "C", "S", 3, 2 + len(amounts))
    builder.style(sheet.getCellRangeByName("B3:B%d" % (2 + max(1, len(amounts)))), fmt="#,##0.00")


def column(offset):
    return column_letters(offset + 1)
