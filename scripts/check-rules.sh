#!/usr/bin/env bash
# Layering rules the compiler cannot see:
# - modal boxes and system dialogs are shown only through the seam in platform/;
# - the core library's files include no Qt header;
# - folders layer one way: data <- platform <- settings <- organise <- tasks <- output <- (alarms,
#   safety, web) <- app (clearing tasks in safety/ asks through output's range dialog); a file
#   includes only from its own folder and the folders below it
#   (tests/ and bench/ may include anything);
# - no two tracked paths differ only in letter case (they collide on Windows and macOS).
set -euo pipefail
cd "$(dirname "$0")/.."
status=0

if hits=$(git grep -n -E '\b(QMessageBox|QFileDialog|QInputDialog|QColorDialog|QFontDialog)\b' -- \
    '*.cpp' '*.h' ':!platform/' ':!tests/'); then
  echo "Modal boxes and system dialogs belong behind the seam in platform/:"
  echo "$hits"
  status=1
fi

# Files of orvella_core are those listed under target_sources(orvella_core ...).
core_files=$(git ls-files '*CMakeLists.txt' | while read -r list; do
  dir=$(dirname "$list")
  awk '/target_sources\(orvella_core/{on=1; next} on && /\)/{on=0} on{print $1}' "$list" |
    while read -r f; do [ -n "$f" ] && echo "$dir/$f"; done
done)
for f in $core_files; do
  header="${f%.cpp}.h"
  for g in "$f" "$header"; do
    [ -f "$g" ] || continue
    if grep -n -E '#include\s*<Q' "$g"; then
      echo "$g: core files must not include Qt"
      status=1
    fi
  done
done

# The rank of a folder in the layer order; nothing for folders outside it.
layer_rank() {
  case "$1" in
    data) echo 0 ;;
    platform) echo 1 ;;
    settings) echo 2 ;;
    organise) echo 3 ;;
    tasks) echo 4 ;;
    output) echo 5 ;;
    alarms | safety | web) echo 6 ;;
    app) echo 7 ;;
  esac
}
while IFS=: read -r file line include; do
  from=${file%%/*}
  to=${include%%/*}
  [ "$from" = "$to" ] && continue
  from_rank=$(layer_rank "$from")
  to_rank=$(layer_rank "$to")
  [ -n "$from_rank" ] && [ -n "$to_rank" ] || continue
  if [ "$to_rank" -ge "$from_rank" ]; then
    echo "$file:$line: includes $include, which is not below $from/ in the layer order"
    status=1
  fi
done < <(git grep -n -I -E '^\s*#\s*include\s*"[^"/]+/[^"]*"' -- '*.cpp' '*.h' ':!tests/' ':!bench/' |
  sed -E 's/^([^:]+):([0-9]+):\s*#\s*include\s*"([^"]+)".*/\1:\2:\3/')

if clashes=$(git ls-files | sort -f | uniq -di) && [ -n "$clashes" ]; then
  echo "Tracked paths that differ only in letter case (one of each group shown):"
  echo "$clashes"
  status=1
fi
exit $status
