#!/usr/bin/env bash
# Builds the Debian packages from debian/ (debhelper, dh with the CMake build system, the
# hardening flags of dpkg-buildflags) into $BUILD_DIR/debian-package/ (build/ by default):
# quvena_<version>_amd64.deb and quvena-data_<version>_all.deb. The sources are copied there
# first (the files git knows, committed or not), so the worktree stays clean and the packages
# do not land beside it. Prints the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath -m "${BUILD_DIR:-build}")
version=$(dpkg-parsechangelog -S Version)
out=$build_dir/debian-package
source_copy=$out/quvena-$version
rm -rf "$out"
mkdir -p "$source_copy"
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
    [ -e "$file" ] && printf '%s\0' "$file"
done | tar --null -T - -cf - | tar -xf - -C "$source_copy"
# debhelper gives the build a home of its own: the shared compiler cache stays where it is.
export CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir 2>/dev/null || echo "$HOME/.cache/ccache")}
(cd "$source_copy" && dpkg-buildpackage -b -us -uc -j"$(nproc)" >"$out/build.log" 2>&1) || {
    tail -40 "$out/build.log"
    echo "package build failed: $out/build.log" >&2
    exit 1
}
echo "$out"
