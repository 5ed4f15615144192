# What scripts/bench-scaling and scripts/bench-all share (sourced, not run):
# the herd sizes of a folder, one benchmark program's run on one herd turned
# into result lines, and the table written from those lines.
#
# A result line is tab-separated:
#   build  program  line  cows  seconds  status  reason
# status is "ran", "skipped" (the herd lacks what the line needs), "errored"
# (the line failed) or "aborted" (the program ended before its last line:
# the line is "(program)", the reason its exit status and last words).

# The sizes of the herds in the folder or file $1, smallest first, one a
# line; XAVORA_BENCH_SIZES names some instead ("750 1500 3000 6000").
bench_sizes()
{
  local herds="$1" f n
  if [ -n "${XAVORA_BENCH_SIZES:-}" ]; then
    printf '%s\n' $XAVORA_BENCH_SIZES
    return
  fi
  if [ -f "$herds" ]; then
    n="${herds##*/HerdFixture_}"; echo "${n%%c_*}"
    return
  fi
  local years="${XAVORA_BENCH_YEARS:-*}"
  # (The years unquoted: the default is a pattern, matching any.)
  for f in "$herds"/HerdFixture_*c_${years}y_*.VDF; do
    [ -e "$f" ] || continue
    n="${f##*/HerdFixture_}"; echo "${n%%c_*}"
  done | sort -n -u
}

# The herd of $2 cows in the folder or file $1 (XAVORA_BENCH_YEARS picks the
# years where a folder holds herds of one size over several).
bench_herd()
{
  if [ -f "$1" ]; then echo "$1"; return; fi
  local years="${XAVORA_BENCH_YEARS:-*}"
  ls "$1"/HerdFixture_"$2"c_${years}y_*.VDF 2>/dev/null | head -1
}

# Runs the program $3 of build $2 on the herd $4 of $5 cows, with the filter
# $6 (empty: every line) and $BENCH_REPS repetitions, and appends its result
# lines to the file $1.  The time is the wall clock's, or the processor's
# with XAVORA_BENCH_CLOCK=cpu; with repetitions, each line's median.
bench_run()
{
  local results="$1" build="$2" program="$3" herd="$4" n="$5" filter="$6"
  local out err rc=0 col=3 reps="${BENCH_REPS:-1}"
  [ "${XAVORA_BENCH_CLOCK:-real}" = cpu ] && col=4
  out="$(mktemp)"; err="$(mktemp)"
  XAVORA_BENCH_HERD="$herd" QT_QPA_PLATFORM=offscreen stdbuf -oL "$program" ${filter:+--benchmark_filter="$filter"} \
    --benchmark_format=json --benchmark_repetitions="$reps" >"$out" 2>"$err" || rc=$?
  # The JSON report: one field a line, one object a benchmark run.
  awk -v build="$build" -v prog="${program##*/}" -v n="$n" -v clock="$([ "$col" = 4 ] && echo cpu_time || echo real_time)" '
    function text(line,    v) {
      v = line; sub(/^[^:]*:[ ]*"/, "", v); sub(/",?[ \r]*$/, "", v)
      gsub(/\\"/, "\"", v); gsub(/\\\\/, "\\", v); return v
    }
    function number(line,    v) { v = line; sub(/^[^:]*:[ ]*/, "", v); sub(/,?[ \r]*$/, "", v); return v + 0 }
    function seconds(t, u) { return (u == "ns") ? t / 1e9 : (u == "us") ? t / 1e6 : (u == "ms") ? t / 1e3 : t + 0 }
    /^  "benchmarks": \[/ { go = 1; next }
    !go { next }
    /^    \{/ { base = ""; kind = ""; agg = ""; err = 0; msg = ""; t = ""; u = ""; next }
    /^      "run_name":/ { base = text($0) }
    /^      "run_type":/ { kind = text($0) }
    /^      "aggregate_name":/ { agg = text($0) }
    /^      "error_occurred": true/ { err = 1 }
    /^      "error_message":/ { msg = text($0) }
    /^      "time_unit":/ { u = text($0) }
    $0 ~ "^      \"" clock "\":" { t = number($0) }
    /^    \}/ {
      if (base == "") next
      if (!(base in seen)) { seen[base] = 1; order[++lines] = base }
      if (err) why[base] = msg
      else if (kind == "aggregate" && agg == "median") median[base] = seconds(t, u)
      else if (kind != "aggregate") plain[base] = seconds(t, u)
    }
    END {
      for (l = 1; l <= lines; l++) {
        name = order[l]
        if (name in why) {
          # A line that names what the herd lacks is skipped; any other
          # message is the line failing.
          s = (why[name] ~ /^skip|XAVORA_BENCH_HERD|no fixture|holds no|has no/) ? "skipped" : "errored"
          r = why[name]; gsub(/[\t\r\n]+/, " ", r)
          print build "\t" prog "\t" name "\t" n "\t-\t" s "\t" r
        } else if (name in median) print build "\t" prog "\t" name "\t" n "\t" median[name] "\tran\t"
        else if (name in plain) print build "\t" prog "\t" name "\t" n "\t" plain[name] "\tran\t"
      }
    }' "$out" >>"$results"
  if [ "$rc" -ne 0 ]; then
    local last
    last="$(grep -v '^[[:space:]]*$' "$err" | tail -2 | tr '\t\r\n' '   ')"
    printf '%s\t%s\t(program)\t%s\t-\taborted\texit %s: %s\n' "$build" "${program##*/}" "$n" "$rc" "$last" >>"$results"
  fi
  rm -f "$out" "$err"
  return 0
}

# The table of the result lines in the file $1: a row a line with its time
# at each herd size and the ratio per doubling between each size and the
# next (the time's growth for twice the herd).  With BENCH_STATUS=1, the
# programs are headed and a line that did not run everywhere says why.  With
# results of two builds, each size shows both times and the second's ratio
# to the first, and the ratio per doubling is the second build's.
bench_table()
{
  awk -F'\t' -v status="${BENCH_STATUS:-0}" '
    {
      b = $1; p = $2; key = p SUBSEP $3
      if (!(b in bseen)) { bseen[b] = 1; bl[++nb] = b }
      if (!(key in seen)) { seen[key] = 1; order[++lines] = key; prog[key] = p; name[key] = $3; if (length($3) > wide) wide = length($3) }
      if (!($4 in known)) { known[$4] = 1; sz[++nsz] = $4 }
      if ($6 == "ran") t[b, key, $4] = $5
      else {
        st[b, key, $4] = $6
        if (!((key, $6 "\t" $7) in kinds)) { kinds[key, $6 "\t" $7] = 1; kind[key, ++nk[key]] = $6 "\t" $7 }
        if (!((key, $6, $7, $4) in where)) { where[key, $6, $7, $4] = 1; at[key, $6, $7] = at[key, $6, $7] (at[key, $6, $7] == "" ? "" : " ") $4 }
      }
    }
    # Seconds to three places; a line under a millisecond in us or ns.
    function secs(x) {
      if (x >= 0.001 || x == 0) return sprintf("%10.3f", x)
      if (x >= 1e-6) return sprintf("%8.3gus", x * 1e6)
      return sprintf("%8.3gns", x * 1e9)
    }
    function cell(b, key, s) {
      if ((b, key, s) in t) return secs(t[b, key, s])
      if ((b, key, s) in st) return sprintf("%10s", st[b, key, s] == "skipped" ? "skip" : "ERROR")
      return sprintf("%10s", "-")
    }
    END {
      for (i = 1; i <= nsz; i++) for (j = i + 1; j <= nsz; j++) if (sz[j] + 0 < sz[i] + 0) { x = sz[i]; sz[i] = sz[j]; sz[j] = x }
      if (wide < 58) wide = 58
      last = bl[nb]
      if (nb > 1) {
        printf "A: %s\nB: %s\n", bl[1], last
        printf "%-" wide "s", "line (seconds at each herd size)"
        for (i = 1; i <= nsz; i++) printf "%10s%10s%7s", sz[i] " A", "B", "B/A"
      } else {
        printf "%-" wide "s", "line (seconds at each herd size)"
        for (i = 1; i <= nsz; i++) printf "%10s", sz[i]
      }
      printf "   ratio per doubling\n"
      for (l = 1; l <= lines; l++) {
        key = order[l]
        if (status && prog[key] != shown) { shown = prog[key]; printf "== %s\n", shown }
        printf "%-" wide "s", name[key]
        for (i = 1; i <= nsz; i++) {
          if (nb > 1) {
            printf "%s%s", cell(bl[1], key, sz[i]), cell(last, key, sz[i])
            if ((bl[1], key, sz[i]) in t && (last, key, sz[i]) in t && t[bl[1], key, sz[i]] > 0)
              printf "%7.2f", t[last, key, sz[i]] / t[bl[1], key, sz[i]]
            else printf "%7s", ""
          } else printf "%s", cell(last, key, sz[i])
        }
        printf "  "
        for (i = 1; i < nsz; i++)
          if ((last, key, sz[i]) in t && (last, key, sz[i + 1]) in t && t[last, key, sz[i]] > 0)
            printf " %.2f", exp(log(t[last, key, sz[i + 1]] / t[last, key, sz[i]]) / (log(sz[i + 1] / sz[i]) / log(2)))
        if (status)
          for (k = 1; k <= nk[key]; k++) {
            split(kind[key, k], sr, "\t")
            printf "   %s (%s): %s", sr[1], at[key, sr[1], sr[2]], sr[2]
          }
        printf "\n"
      }
    }' "$1"
}
