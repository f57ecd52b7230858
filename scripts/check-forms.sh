#!/usr/bin/env bash
# No widget file touches the database: a command of a form is one logic function that owns its
# transaction. Every file of a widget library (everything under src/ but the logic libraries:
# src/core, src/office, src/report and each logic/ folder) is read whole, so a statement split over
# lines is found too. It may not call the database layer (exec, execute, execRaw, rows, row,
# scalar, batchInsert), hold a db::Transaction, read the data module's queries or code lists, or
# open a shared query. An exec() that runs an event loop (QEventLoop::...) is no statement. The
# grid's paged model (src/ui/grid) runs the list statements its logic made: a call there that ends
# its line with the marker "// list runner" is its page read, not a statement of a form. Files
# named in scripts/check-forms.allow are passed over (each entry says why); the script prints the
# offending lines and exits 1.
set -euo pipefail
# An argument names another tree to check (the check's own test gives it one).
cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}"
allow=$(grep -vE '^\s*(#|$)' scripts/check-forms.allow 2>/dev/null | awk '{print $1}' || true)
# The files to check, less the allow-listed ones, read by one perl (each file a record of its own).
mapfile -t files < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) \
  | grep -vE '^src/(core|office|report)/|/logic/' | sort | grep -vxF -f <(printf '%s\n' "$allow") || true)
hits=""
if ((${#files[@]} > 0)); then
  hits=$(perl -0777 -ne '
    my $text = $_;
    my @patterns = (
      qr/(?:\.|->)\s*(?:exec|execute|execRaw|rows|row|scalar|batchInsert)\s*\(\s*(?!QEventLoop::)[^)\s]/,
      qr/(?:\.|->)\s*rows\s*\(\s*\)/,
      qr/\b(?:db::)?Transaction\s+\w+\s*[\(\{]/,
      qr/\b(?:data\(\)|DataM1\(\))\s*\.\s*query\s*\(/,
      qr/(?:\.|->)\s*(?:queryColumn|codeListNames)\s*\(/,
      qr/\bSharedQuery\b[^;]*;[^}]*?(?:\.|->)\s*open\s*\(\s*\)/s,
    );
    for my $p (@patterns) {
      while ($text =~ /$p/g) {
        my $line = 1 + (substr($text, 0, $-[0]) =~ tr/\n//);
        my ($first) = split /\n/, substr($text, $-[0], 120);
        my $start = rindex($text, "\n", $-[0]) + 1;
        my $end = index($text, "\n", $-[0]);
        my $whole = substr($text, $start, ($end < 0 ? length($text) : $end) - $start);
        next if $ARGV =~ m{^src/ui/grid/} && $whole =~ m{//\s*list runner\s*$};
        print "$ARGV:$line: $first\n";
      }
    }' "${files[@]}")
fi
if [[ -n "$hits" ]]; then
  echo "database calls in widget files (move them into the subsystem's logic):"
  printf '%s\n' "$hits"
  exit 1
fi
echo "widget files: no database calls"
