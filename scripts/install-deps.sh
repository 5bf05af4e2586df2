#!/bin/sh
# Installs the Debian packages the build and the tests need; does nothing when they are all present.
set -eu

PACKAGES="build-essential cmake pkg-config qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libgl-dev \
fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-core libsodium-dev libgtest-dev \
poppler-utils xdg-utils xvfb xauth xdotool sqlite3 cups printer-driver-cups-pdf libcups2-dev"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# shellcheck disable=SC2086
if ! $SUDO apt-get install -y --no-install-recommends $missing; then
    $SUDO apt-get update
    # shellcheck disable=SC2086
    $SUDO apt-get install -y --no-install-recommends $missing
fi
