#!/usr/bin/env bash
# The consent-text fuzz target for a longer run: tools/fuzz.sh consent [SECONDS] [flags...].
exec "$(dirname "$0")/fuzz.sh" consent "$@"
