#!/usr/bin/env bash
# Installs everything Lumora needs to build, run and test on Debian 12: the Debian packages
# in scripts/packages.txt and the npm resources of package.json. Does nothing when all is
# present. Run as root (or with sudo available).
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
while read -r package; do
    [ -z "$package" ] && continue
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    if [ "$status" != "install ok installed" ]; then
        missing+=("$package")
    fi
done < <(grep -v '^#' scripts/packages.txt)
# Node.js comes with some machine images; install Debian's only when there is none.
if ! command -v npm >/dev/null 2>&1; then
    missing+=(nodejs npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The number tests also run under a decimal-comma locale.
if ! locale -a 2>/dev/null | grep -qi '^pt_BR\.utf-\?8$'; then
    echo "setup: generating the pt_BR.UTF-8 locale"
    as_root localedef -i pt_BR -f UTF-8 pt_BR.UTF-8
fi

# npm resources (slide fonts, the TeX typesetter), installed when missing or out of date.
if [ ! -f node_modules/.package-lock.json ] || [ package.json -nt node_modules/.package-lock.json ]; then
    echo "setup: installing npm resources"
    npm install --no-audit --no-fund --loglevel=error
fi
# The slide fonts, copied where the renderer registers them.
scripts/install-slide-fonts.sh
# The formula typesetter reads MathJax's components from resources/MathJax.
if [ "$(readlink resources/MathJax 2>/dev/null)" != "../node_modules/mathjax-full/es5" ]; then
    ln -sfn ../node_modules/mathjax-full/es5 resources/MathJax
fi
