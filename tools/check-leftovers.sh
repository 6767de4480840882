#!/bin/sh
# Finds what one run of the end-to-end tests or the soak left running: every process
# whose command line or working directory carries the run's tag (its tmux servers, the
# wrappers, the program in its temporary folder). Lists them, ends them, and fails; says
# nothing and succeeds when there are none. Other runs, of the same tree too, are left
# alone.
#   tools/check-leftovers.sh RUN_TAG
# RUN_TAG is what the run had in VARNEX_RUN_TAG (tools/run-tag.sh makes one).
[ -n "$1" ] || { echo "usage: tools/check-leftovers.sh RUN_TAG" >&2; exit 2; }
mark="varnex-e2e-$1-"
found=""
for dir in /proc/[0-9]*; do
  pid=${dir#/proc/}
  [ "$pid" = "$$" ] && continue
  cmdline=$( (tr '\0' ' ' < "$dir/cmdline") 2>/dev/null) || continue
  cwd=$(readlink "$dir/cwd" 2>/dev/null)
  case "$cmdline $cwd" in
    *"$mark"*) found="$found $pid" ;;
  esac
done
[ -z "$found" ] && exit 0
echo "Left running after the tests:" >&2
# shellcheck disable=SC2086
ps -o pid,ppid,etime,pcpu,args -p $(echo $found | tr ' ' ',') >&2
# shellcheck disable=SC2086
kill -TERM $found 2>/dev/null
sleep 1
# shellcheck disable=SC2086
kill -KILL $found 2>/dev/null
echo "They have been ended; the run fails." >&2
exit 1
