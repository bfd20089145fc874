#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (unit, office, gui, e2e)
# against a real headless LibreOffice that the test fixtures start and stop themselves; then
# builds the Debian package and checks it (scripts/check-package.sh; with QUVENA_INSTALL_PACKAGE=1
# it is installed on this machine, as CI does).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
(cd "${BUILD_DIR:-build}" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
if [ "${QUVENA_INSTALL_PACKAGE:-}" = 1 ]; then
    scripts/check-package.sh --install
else
    scripts/check-package.sh
fi
