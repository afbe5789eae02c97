#!/usr/bin/env bash
# Holds every #include of the program's folders to the floor plan in
# tools/layers.txt: a file includes its own folder and the folders below it,
# SDL appears only in the folder marked "sdl", and every folder with sources
# has a row. Prints each include that breaks the plan, with its file and line.
set -euo pipefail
cd "$(dirname "$0")/.."
table=tools/layers.txt

declare -A below sdl known
while read -r folder rest; do
  [[ -z "$folder" || "$folder" == \#* ]] && continue
  known[$folder]=1
  below[$folder]=""
  for word in $rest; do
    if [[ "$word" == sdl ]]; then sdl[$folder]=1; continue; fi
    [[ -n "${known[$word]:-}" ]] || { echo "$table: '$folder' stands on '$word', which has no row above it"; exit 1; }
    below[$folder]+=" $word ${below[$word]}"
  done
done <"$table"

status=0
# Every folder of the repository with C++ sources, tests and tools aside.
for dir in $(git ls-files '*.cpp' '*.h' | cut -d/ -f1 | sort -u); do
  [[ "$dir" == tests || "$dir" == *.* ]] && continue
  if [[ -z "${known[$dir]:-}" ]]; then
    echo "$table: no row for the folder '$dir'"
    status=1
  fi
done

while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  include=${rest#*:}
  from=${file%%/*}
  [[ -n "${known[$from]:-}" ]] || continue
  if [[ "$include" == *'<SDL'* ]]; then
    if [[ -z "${sdl[$from]:-}" ]]; then echo "$file:$line: SDL outside its folder: $include"; status=1; fi
    continue
  fi
  target=$(sed -n 's/.*#include "\([^/"]*\)\/.*/\1/p' <<<"$include")
  [[ -z "$target" || "$target" == "$from" ]] && continue
  if [[ " ${below[$from]} " != *" $target "* ]]; then
    echo "$file:$line: $from/ may not include $target/: $include"
    status=1
  fi
done < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/' | xargs grep -nE '^\s*#\s*include\s*[<"](SDL|[a-z_]+/)' || true)

# SDL's own names, reached through a header that includes it.
while IFS= read -r hit; do
  from=${hit%%/*}
  [[ -n "${known[$from]:-}" && -z "${sdl[$from]:-}" ]] || continue
  echo "${hit%%:*}:$(cut -d: -f2 <<<"$hit"): SDL outside its folder"
  status=1
done < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/' | xargs grep -nE '\bSDL_[A-Za-z]' || true)

if [[ $status -eq 0 ]]; then echo "check-layers: every include follows $table"; fi
exit $status
