#!/usr/bin/env bash
# Installs what the build needs, builds Tessivo and starts it. A song file
# given as an argument is opened.
source "$(dirname "${BASH_SOURCE[0]}")/yhteiset.sh"

asenna_paketit
kokoa

SOVELLUS="$KOOSTE/Tessivo/tessivo"
if [ ! -x "$SOVELLUS" ]; then
  echo "Kirjastot on koottu, mutta Tessivo-sovellusta ei ole vielä olemassa."
  echo "The libraries are built, but the Tessivo application does not exist yet."
  exit 0
fi
exec "$SOVELLUS" "$@"
