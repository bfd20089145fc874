#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quvena验资系统.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec "${BUILD_DIR:-build}/bin/quvena" "$@"
