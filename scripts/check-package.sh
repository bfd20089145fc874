#!/usr/bin/env bash
# Builds the Debian packages (scripts/build-package.sh) and checks them the way Debian and a
# firm's IT meet them: lintian (pedantic) finds no error, the desktop entry and the AppStream
# metadata validate, the packages install, and the installed program makes a new project
# workbook and a report from the installed templates.
#
#   scripts/check-package.sh            unpacks the packages into a scratch folder and runs the
#                                       program from there (it finds its data relative to itself)
#   scripts/check-package.sh --install  installs them on this machine with apt-get (CI, as root)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(scripts/build-package.sh)
version=$(dpkg-parsechangelog -S Version)
program_deb=$out/quvena_${version}_amd64.deb
data_deb=$out/quvena-data_${version}_all.deb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every tag is shown; an error fails the check (lintian's exit status).
lintian --pedantic --info --display-experimental --tag-display-limit 0 --fail-on error \
    "$program_deb" "$data_deb"

for deb in "$program_deb" "$data_deb"; do
    dpkg-deb -x "$deb" "$work/root"
done
desktop-file-validate "$work"/root/usr/share/applications/*.desktop
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml

if [ "${1:-}" = --install ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$program_deb" "$data_deb"
    prefix=/usr
else
    prefix=$work/root/usr
fi

# The installed program, with a headless office of its own and no firm templates of the machine.
export QUVENA_OFFICE_PIPE=quvena_package_check_$$ XDG_DATA_HOME=$work/data
"$prefix/bin/quvena" --version
"$prefix/bin/quvena" new 设立 -o "$work/新项目.xls"
"$prefix/bin/quvena" report 设立报告 "$prefix/share/quvena/examples/设立示例.xls" -o "$work/设立报告.docx"
python3 - "$work/设立报告.docx" <<'PY'
import sys, zipfile
text = zipfile.ZipFile(sys.argv[1]).read("word/document.xml").decode("utf-8")
assert "验资报告" in text and "上海澄川智能科技有限公司" in text, "the report was not filled from the sample"
PY
test -s "$work/新项目.xls"
# The report went into the register (a SQLite file of the user's, through the packaged driver).
"$prefix/bin/quvena" register list --unregistered >/dev/null
"$prefix/bin/quvena" register list | grep -q 上海澄川智能科技有限公司
echo "package check passed: $program_deb $data_deb"
