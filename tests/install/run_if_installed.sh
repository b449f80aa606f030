#!/bin/sh
# run_if_installed.sh PACKAGE TOOL ARGS...: runs TOOL, or skips (exit 77) with
# a line naming the Debian package that brings it.
package=$1
shift
if ! command -v "$1" >/dev/null 2>&1; then
  echo "skipped: $1 is not installed (Debian package $package; scripts/setup installs it)"
  exit 77
fi
exec "$@"
