"""What came in by the cut-off, and what the fifth method column holds.

A contribution in kind is paid in once the property is delivered (movables) or its title is
transferred to the company; an asset of 非货币出资 without such a date on or before the cut-off of
the engagement is still owed, however much the detail table puts in its method column. The
reports confirm only what came in: the helper cells below take each still-owed asset off its
shareholder's amount of that method.

Helper cells (formulas of the workbook template, on text sheets that the report never copies):
- J Z3: the cut-off of the engagement's own type; J Z4 the name of the fifth method column as a
  sentence says it ("股权", "股权、债权", "其他非货币财产"), J Z5 as a table heading says it;
- J rows 9 to 58, one per row of 非货币出资: W its transfer date as a date (also when typed in
  Chinese long form), Z 1 when the asset came in by the cut-off, AA the
  agreed value still owed (万元), AB the method column it counts in (1 实物, 2 知识产权,
  3 土地使用权, 4 any other, 0 none named), AC/AD the still-owed assets as one list;
- on the text sheet of each type whose shareholders contribute in kind, beside each row of its
  detail table: AE the shareholder's name in the list of those from whom something came in
  (followed by "、" while another such shareholder follows), AF to AI the four non-monetary amounts received, AJ the whole contribution
  received, AK the part of it credited to capital where the table caps it, AL the name of the
  shareholder's fifth method.
"""
import datasheets as ds

ASSETS = "'%s'!" % ds.NONCASH.name
FIRST, LAST = ds.NONCASH.first, ds.NONCASH.last
TYPE_INDEX = "底稿归档参数!$E$13"

CUTOFF = "J!$Z$3"
FIFTH_NAME = "J!$Z$4"
FIFTH_HEADING = "J!$Z$5"
MOVED, CAME_IN, OWED, KIND = "W", "Z", "AA", "AB"
CONTRIBUTORS = "AE"
KINDS = ["AF", "AG", "AH", "AI"]
TOTAL, CREDITED, OWN_FIFTH = "AJ", "AK", "AL"
# The first helper column as a number (AF), for the formula writers that read it in R1C1.
FIRST_COLUMN = 32

HELPERS = []


def column(sheet, letter):
    return "%s!$%s$%d:$%s$%d" % (sheet, letter, FIRST, letter, LAST)


def assets(letter):
    return "%s$%s$%d:$%s$%d" % (ASSETS, letter, FIRST, letter, LAST)


def owed_of(name, kind):
    """The agreed value still owed (万元) of the assets of shareholder `name` in method column `kind`
    (a number, or an expression that yields one)."""
    return "SUMPRODUCT((%s=%s)*(%s=%s)*%s)" % (assets("A"), name, column("J", KIND), kind, column("J", OWED))


def fifth_name(other, name=None):
    """The kinds of the fifth column's assets (of shareholder `name`, or of everybody), "、"-joined;
    `other` for any other property, and alone when no asset names the kind."""
    who = "" if name is None else "(%s=%s)*" % (assets("A"), name)

    def count(condition):
        return "SUMPRODUCT(%s(%s)*1)" % (who, condition)

    shares, claims = count('%s="股权"' % assets("C")), count('%s="债权"' % assets("C"))
    fifth = count("%s=4" % column("J", KIND))
    return ('MID(IF(%s>0,"、股权","")&IF(%s>0,"、债权","")&IF(OR(%s=0,%s-%s-%s>0),"、%s",""),2,100)'
            % (shares, claims, fifth, fifth, shares, claims, other))


def as_date(cell):
    """A date as a date serial, also when typed as text in Chinese long form ("2025年4月20日");
    "" when it is neither."""
    year, month, day = ('FIND("年",%s)' % cell, 'FIND("月",%s)' % cell, 'FIND("日",%s)' % cell)
    return ('IF(ISNUMBER(%s),%s,IFERROR(DATE(VALUE(LEFT(%s,%s-1)),VALUE(MID(%s,%s+1,%s-%s-1)),'
            'VALUE(MID(%s,%s+1,%s-%s-1))),""))' % (cell, cell, cell, year, cell, year, month, year, cell, month, day,
                                                    month))


def asset_came_in(r):
    moved = "J!$%s%d" % (MOVED, r)
    return "AND(ISNUMBER(%s),N(%s)>0,OR(N(%s)=0,%s<=%s))" % (moved, moved, CUTOFF, moved, CUTOFF)


def _engagement_cells():
    cells = [("Z3", "IF(%s=7,参数!$Q$15,INDEX(参数!$D$5:$Q$5,1,%s*2))" % (TYPE_INDEX, TYPE_INDEX)),
             ("Z4", fifth_name("其他非货币财产")),
             ("Z5", fifth_name("其他"))]
    for r in range(FIRST, LAST + 1):
        a = "%s%%s%d" % (ASSETS, r)
        cells.append(("%s%d" % (MOVED, r), as_date(a % "I")))
        cells.append(("%s%d" % (CAME_IN, r), "IF(%s,1,0)" % asset_came_in(r)))
        cells.append(("%s%d" % (OWED, r), 'IF(OR(%s&""="",%s%d=1),0,N(%s))' % (a % "A", CAME_IN, r, a % "H")))
        cells.append(("%s%d" % (KIND, r), 'IF(%s&""="",0,IF(%s="实物",1,IF(%s="知识产权",2,IF(%s="土地使用权",3,4))))'
                      % ((a % "C",) * 4)))
    return cells


HELPERS.append(("J", _engagement_cells()))


class Received:
    """The received amounts of one detail table, beside its rows on `text_sheet`. `money` is the
    table's money column, `kinds` its four non-monetary columns, `cap` the column that caps what
    is credited to capital (the subscription), if the table has one."""

    def __init__(self, text_sheet, source, money, kinds, cap=None):
        self.text_sheet = text_sheet
        self.source = source
        self.money = money
        self.kinds = kinds
        self.cap = cap
        data = "'%s'!" % source.name
        cells = []
        for r in range(source.first, source.last + 1):
            # A name that is an error value owes nothing and is listed nowhere here; its amounts
            # still count (the data check and the report's omissions name it).
            name = 'IFERROR(%sA%d&"","")' % (data, r)
            for index, (letter, kind) in enumerate(zip(KINDS, kinds), start=1):
                cells.append(("%s%d" % (letter, r), "MAX(0,N(%s%s%d)-%s)" % (data, kind, r, owed_of(name, index))))
            cells.append(("%s%d" % (TOTAL, r), "N(%s%s%d)+SUM(%s%d:%s%d)" % (data, money, r, KINDS[0], r, KINDS[-1], r)))
            if cap:
                cells.append(("%s%d" % (CREDITED, r), "MIN(%s%d,N(%s%s%d))" % (TOTAL, r, data, cap, r)))
            cells.append(("%s%d" % (OWN_FIFTH, r), 'IF(%s="","",%s)' % (name, fifth_name("其他非货币财产", name))))
            later = ('IF(SUMPRODUCT((%s%d:%s%d>0)*1)>0,"、","")' % (TOTAL, r + 1, TOTAL, source.last)
                     if r < source.last else '""')
            cells.append(("%s%d" % (CONTRIBUTORS, r), 'IF(ROUND(N(%s%d),6)>0,%s&%s,"")' % (TOTAL, r, name, later)))
        HELPERS.append((text_sheet, cells))

    def at(self, letter):
        """The helper cell of the data row {r}."""
        return "%s!%s{r}" % (self.text_sheet, letter)

    def sum(self, letter):
        return "SUM(%s!$%s$%d:$%s$%d)" % (self.text_sheet, letter, self.source.first, letter, self.source.last)

    def by_method(self):
        """(name, 万元 expression) of the totals received by each method, money first."""
        return ([("货币", "SUM(%s)" % self.source.total(self.money))]
                + [(name, self.sum(letter)) for name, letter in zip(["实物", "知识产权", "土地使用权"], KINDS)]
                + [(None, self.sum(KINDS[-1]))])

    def noncash(self):
        return "+".join(self.sum(letter) for letter in KINDS)


ESTABLISHMENT = Received("J", ds.ESTABLISHMENT, "D", "EFGH", cap="B")
INCREASE = Received("ZZ", ds.INCREASE_NEW, "C", "DEFG", cap="H")
INSTALMENT_FIRST = Received("G", ds.INSTALMENT_FIRST, "D", "EFGH")
INSTALMENT_LATER = Received("fsc", ds.INSTALMENT_LATER, "F", "LMNO")

# 分期补足后增资: the completions of the earlier subscription (the table's D names the method, H
# the amount) as far as they came in. Property still owed is set against the shareholder's new
# contributions of that method first (INCREASE above), what is left of it against the completion:
# slzz AF the completion's method column (0 money, 1 to 4 as KIND), AG what came in of it.
COMPLETION_KIND, COMPLETION_RECEIVED = "AF", "AG"
# slzz AH: all that came in from the shareholder of the row (completion and new contribution);
# AI, in the text rows 3 to 52 the report lists (data row + 6 = text row), the list of those from
# whom something came in.
COMPLETION_ALL, COMPLETION_CONTRIBUTORS = "AH", "AI"


def _completion_cells():
    source, new = ds.INSTALMENT_INCREASE, ds.INCREASE_NEW
    data = "'%s'!" % source.name
    cells = []
    for r in range(source.first, source.last + 1):
        name = 'IFERROR(%sA%d&"","")' % (data, r)
        method = "%sD%d" % (data, r)
        cells.append(("%s%d" % (COMPLETION_KIND, r),
                      'IF(OR(%s&""="",%s="货币"),0,IF(%s="实物",1,IF(%s="知识产权",2,IF(%s="土地使用权",3,4))))'
                      % ((method,) * 5)))
        kind = "%s%d" % (COMPLETION_KIND, r)
        typed_new = "CHOOSE(%s,%s)" % (kind, ",".join(
            "SUMIF('%s'!$A$%d:$A$%d,%s,'%s'!$%s$%d:$%s$%d)" % (new.name, new.first, new.last, name, new.name, letter,
                                                               new.first, letter, new.last) for letter in "DEFG"))
        left = "MAX(0,%s-%s)" % (owed_of(name, kind), typed_new)
        cells.append(("%s%d" % (COMPLETION_RECEIVED, r), "IF(%s=0,N(%sH%d),MAX(0,N(%sH%d)-%s))"
                      % (kind, data, r, data, r, left)))
        cells.append(("%s%d" % (COMPLETION_ALL, r), "%s%d+SUMIF('%s'!$A$%d:$A$%d,%s,ZZ!$%s$%d:$%s$%d)"
                      % (COMPLETION_RECEIVED, r, new.name, new.first, new.last, name, TOTAL, new.first, TOTAL,
                         new.last)))
        later = ('IF(SUMPRODUCT((%s%d:%s%d>0)*1)>0,"、","")' % (COMPLETION_ALL, r + 1, COMPLETION_ALL, source.last)
                 if r < source.last else '""')
        cells.append(("%s%d" % (COMPLETION_CONTRIBUTORS, r - 6), 'IF(ROUND(N(%s%d),6)>0,%s&%s,"")'
                      % (COMPLETION_ALL, r, name, later)))
    return cells


HELPERS.append(("slzz", _completion_cells()))

# Still owed at the cut-off, whoever owes it.
OWED_TOTAL = "SUM(%s)" % column("J", OWED)
