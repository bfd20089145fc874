#pragma once

#include "office/Finding.h"

#include <QJsonArray>
#include <QString>

namespace quvena::cli {

// One line per finding: severity, place and message ("错误  设立注册资本实收情况表!I9  股东 张三：…").
QString findingsText(const office::Findings& findings);
// The place a finding names: "sheet!cells", the sheet alone, or "".
QString findingPlace(const office::Finding& finding);
// [{"severity": "错误", "rule": "...", "sheet": "...", "cells": "...", "message": "..."}]
QJsonArray findingsJson(const office::Findings& findings);

} // namespace quvena::cli
