# Shared by the two commands of the README: installs the Debian packages the
# build needs (only those missing), then configures and builds.
# Sourced, not run.

set -euo pipefail

JUURI="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KOOSTE="${TESSIVO_KOOSTE:-$JUURI/build}"

PAKETIT=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev
  qt6-translations-l10n shared-mime-info
  libgtest-dev libbenchmark-dev libicu-dev
  fonts-noto-core fonts-urw-base35 fonts-dejavu-core
  poppler-utils desktop-file-utils
  libvoikko-dev voikko-fi
  libfftw3-dev libavformat-dev libavcodec-dev libswresample-dev libavutil-dev libsndfile1-dev
  ffmpeg sox
  portaudio19-dev libasound2-dev aubio-tools
  libtesseract-dev tesseract-ocr-fin tesseract-ocr-eng qt6-pdf-dev libqt6svg6 libopenjp2-tools
  zlib1g-dev
  dbus-daemon
  libsane-dev libsane1 sane-utils
  qtkeychain-qt6-dev gnome-keyring
  fusefat dosfstools
)

asenna_paketit() {
  local puuttuvat=()
  for paketti in "${PAKETIT[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$paketti" 2>/dev/null | grep -q "install ok installed"; then
      puuttuvat+=("$paketti")
    fi
  done
  if [ ${#puuttuvat[@]} -eq 0 ]; then
    return
  fi
  echo "Asennetaan: ${puuttuvat[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  # A fresh machine may have no package lists yet.
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${puuttuvat[@]}" >/dev/null
}

# Options for configuring the build; a command may add its own.
ASETUKSET=()

# kokoa [cmake --build options…]
kokoa() {
  cmake -S "$JUURI" -B "$KOOSTE" -G Ninja "${ASETUKSET[@]}" >/dev/null
  cmake --build "$KOOSTE" "$@"
}

# ajastettu <what> <command…>: runs the command, then tells how long it took
# in wall-clock time and in processor time of all its processes, so that a CI
# log shows the margin.
ajastettu() {
  local TIMEFORMAT="$1: %0lR, suoritinaikaa %0lU käyttäjätilassa + %0lS järjestelmätilassa"
  shift
  time "$@"
}
