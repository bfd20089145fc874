"""What each report of the program reads from the workbook and fills in its template: the text
sheet with its placeholder range and its second block (replaced after the lists), the list rows walked from the last to the first, the key
condition(s), the bookmark steps (bookmark, text-sheet column, backspace, paragraph mark,
inner condition), and attachment 1's detail table (its bookmark, its number of columns)."""

REPORTS = {
    "设立.dot": {
        "command": "establishment",
        "sheet": "J", "placeholders": (5, 24, "C", "B"), "more": (25, 36, "C", "B"), "rows": (58, 9), "key": ("J", "D", 0),
        "steps": [("gd", "D", True, False), ("CZJE", "E", True, False), ("gd1", "D", True, False),
                  ("CZJE1", "F", True, True), ("gd2", "D", True, False)],
        "detail": ("mxb", 11),
        "writer": "WriteEstablishmentFormulas", "sample": "设立示例.xls",
    },
    "增资.dot": {
        "command": "increase",
        "sheet": "ZZ", "placeholders": (9, 35, "G", "F"), "more": (36, 58, "G", "F"), "rows": (58, 9), "key": ("新增注册资本实收情况表2", "A", 0),
        "inner": ("新增注册资本实收情况表1", "A", 0.0001),
        "steps": [("gd", "I", True, False), ("gd3", "I", True, False), ("gd1", "A", True, False, "inner"),
                  ("gd2", "A", True, False, "inner"), ("cz", "B", True, False, "inner"),
                  ("cz1", "C", False, True, "inner"), ("cz2", "D", True, False)],
        "detail": ("mxb", 15),
        "writer": "WriteIncreaseFormulas", "sample": "增资示例.xls",
    },
    "分期.dot": {
        "command": "instalment-first",
        "sheet": "G", "placeholders": (1, 24, "R", "Q"), "more": (25, 58, "R", "Q"), "rows": (58, 9), "key": ("分期注册资本实收情况表(首次)", "A", 0),
        "steps": [("gd", "A", True, False), ("gd1", "A", True, False), ("gd2", "A", True, False),
                  ("gd3", "A", True, False), ("cz", "N", True, False), ("gd4", "A", True, False),
                  ("cz1", "O", True, True)],
        "detail": ("mxb", 11),
        "writer": "WriteInstalmentFirstFormulas", "sample": "分期首次示例.xls",
    },
    "分期非首次.dot": {
        "command": "instalment-later",
        "sheet": "fsc", "placeholders": (1, 28, "Q", "P"), "more": (29, 57, "Q", "P"), "rows": (57, 8),
        "key": ("累计注册资本实收情况(分期非首次)", "A", 0),
        "steps": [("gd", "A", True, False), ("gd5", "A", True, False), ("gd1", "K", True, False),
                  ("gd2", "L", True, False), ("gd3", "M", True, True), ("gd4", "N", True, False)],
        "detail": ("mxb", 10),
        "writer": "WriteInstalmentLaterFormulas", "sample": "分期非首次示例.xls",
    },
    "增资与分期.dot": {
        "command": "instalment-increase",
        "sheet": "slzz", "placeholders": (3, 27, "C", "B"), "more": (28, 52, "C", "B"), "rows": (52, 3), "key": ("slzz", "D", 0),
        "steps": [("gd", "D", True, False), ("gd1", "D", True, False), ("cz", "E", True, False),
                  ("cz1", "D", True, False), ("cz2", "F", True, True), ("cz3", "G", True, False)],
        "detail": ("mxb", 13),
        "writer": "WriteInstalmentIncreaseFormulas", "sample": "分期补足后增资示例.xls",
    },
    "减资.dot": {
        "command": "reduction",
        "sheet": "F", "placeholders": (9, 35, "J", "I"), "more": (36, 58, "J", "I"), "rows": (58, 9), "key": ("F", "A", 0),
        "steps": [("cz", "B", True, False), ("cz1", "C", True, False), ("cz2", "D", True, False),
                  ("cz3", "C", True, False), ("cz4", "D", True, False), ("cz5", "E", True, False)],
        "detail": ("mxb", 11),
        "writer": "WriteReductionFormulas", "sample": "减资示例.xls",
    },
    "资本公积增资.dot": {
        "command": "reserve-increase",
        "sheet": "6", "placeholders": (1, 23, "C", "B"), "more": (24, 50, "C", "B"), "rows": (51, 2), "key": ("6", "E", 0),
        "steps": [("gd", "E", True, False), ("gd3", "E", True, False), ("cz1", "F", True, True)],
        "extra_bookmarks": ["index_1", "zzb"],
        "detail": ("mxb", 13),
        "writer": "WriteReserveIncreaseFormulas", "sample": "公积转增示例.xls",
    },
    "验资业务约定书.dot": {
        "command": "engagement-letter",
        "sheet": "J", "placeholders": (38, 42, "C", "B"), "more": (44, 58, "C", "B"), "rows": None, "steps": [],
        "sample": "设立示例.xls",
    },
}
