#!/usr/bin/env bash
# No report tests a card's state itself: which cards a unit holds, holds or disposed of, still has
# on its register or found at a stocktaking is asked of the kinds' description by name
# (core/data/AssetKinds.h) or of the holding rule (statistics/logic/HoldingRules.*), and only they,
# and the registers that own the cards (src/assets), know the state codes. Every other file under
# src is read whole (a statement split over lines is found too) and the check fails on
#   - a state column compared with a code in SQL text: sign='0', a.state<>'1',
#     coalesce(sign,'')<>'3', trim(state) in ('0','1') (an update's "set sign='0'" is no test);
#   - a placeholder compared with a one-digit code in SQL text (trim(c.%1)='2'): a state column
#     named by the description and tested with a code of the report's own;
#   - a statement that names the description's state column beside a one-digit code
#     (u" and %1 in ('0','1')"_s.arg(kind.stateColumn), equalTo(k.stateColumn, u"0"_s),
#     card.text(kind.stateColumn) == u"1"_s);
#   - a value read from a state compared with a one-digit code (sign == u"1"_s, status != "2").
# A line that tests the state of rows that are no cards (a change record's mark) ends with the
# marker "// not a card's state"; the check passes it over. It prints the offending lines and
# exits 1.
set -euo pipefail
# An argument names another tree to check (the check's own test gives it one).
cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}"
mapfile -t files < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) \
  | grep -vE '^src/assets/|^src/core/data/AssetKinds\.(h|cpp)$|^src/statistics/logic/HoldingRules\.(h|cpp)$' | sort || true)
# The patterns, over a file read whole.
read -r -d '' program <<'PERL' || true
my $text = $_;
# a one-digit code as C++ writes it: u"1"_s, u"1", "1", QStringLiteral("1"), QLatin1String("1"), u'1'
my $code = qr/(?:u?"\d"(?:_s)?|QStringLiteral\("\d"\)|QLatin1String\("\d"\)|QLatin1Char\('\d'\)|u?'\d')/;
# a one-digit code in SQL text, compared or listed
my $sqlCode = qr/(?:(?:=|<>|!=)\s*'\d'|(?:not\s+)?in\s*\(\s*'\d')/i;
my @patterns = (
  # a state column tested with a code in SQL text (not set to one: an update's set clause)
  qr/(?:\b(?:and|or|where|when|on|not)\s+|\(\s*)(?:(?:coalesce|isnull|trim|ltrim|rtrim)\s*\(\s*)?(?:\w+\.)?(?:sign|state)\s*(?:,\s*''\s*)?\)?\s*$sqlCode/i,
  # a placeholder of a qualified or wrapped column and a code in SQL text (c.%1 in ('0','1'))
  qr/(?<=[.(])%\d\s*\)?\s*$sqlCode/,
  # the description's state column and a code in one statement
  qr/\bstateColumn\b[^;{}]*?(?:'\d'|$code)|(?:'\d'|$code)[^;{}]*?\bstateColumn\b/,
  # a state value compared with a code (status == u"2"_s, card.status.trimmed() != "0")
  qr/(?<![\w])(?:sign|state|status)(?:\.\w+\(\))*\s*(?:==|!=)\s*$code|$code\s*(?:==|!=)\s*(?:\w+(?:\.|->))*(?:sign|state|status)\b/,
);
for my $p (@patterns) {
  while ($text =~ /$p/g) {
    my $start = rindex($text, "\n", $-[0]) + 1;
    my $end = index($text, "\n", $-[0]);
    my $whole = substr($text, $start, ($end < 0 ? length($text) : $end) - $start);
    next if $whole =~ m{//\s*not a card.s state\b};
    my $line = 1 + (substr($text, 0, $-[0]) =~ tr/\n//);
    $whole =~ s/^\s+//;
    print "$ARGV:$line: $whole\n";
  }
}
PERL
hits=""
if ((${#files[@]} > 0)); then
  hits=$(perl -0777 -ne "$program" "${files[@]}" | sort -u -t: -k1,1 -k2,2n)
fi
if [[ -n "$hits" ]]; then
  echo "card states tested outside the kinds' description and the holding rule (ask the description for the set by name):"
  printf '%s\n' "$hits"
  exit 1
fi
echo "card states: tested only by the kinds' description and the holding rule"
