#!/bin/sh
# Finds what the end-to-end tests and the soak of the given build trees left running:
# every process whose command line or working directory carries a build's tag (its tmux
# servers, the wrappers, the program in its temporary folder). Lists them, ends them, and
# fails; says nothing and succeeds when there are none.
#   tools/check-leftovers.sh BUILD_DIR...
found=""
for build in "$@"; do
  [ -f "$build/e2e-tag" ] || continue
  mark="varnex-e2e-$(cat "$build/e2e-tag")-"
  for dir in /proc/[0-9]*; do
    pid=${dir#/proc/}
    [ "$pid" = "$$" ] && continue
    cmdline=$( (tr '\0' ' ' < "$dir/cmdline") 2>/dev/null) || continue
    cwd=$(readlink "$dir/cwd" 2>/dev/null)
    case "$cmdline $cwd" in
      *"$mark"*) found="$found $pid" ;;
    esac
  done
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
