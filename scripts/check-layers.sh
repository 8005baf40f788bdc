#!/usr/bin/env bash
# Each layer may include only itself and the layers below it:
#   engine <- framework <- game <- shell <- app
# Prints every include that reaches up, and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(engine framework game shell app)
status=0
for i in "${!layers[@]}"; do
    layer=${layers[$i]}
    higher=("${layers[@]:$((i + 1))}")
    [ ${#higher[@]} -eq 0 ] && continue
    pattern="#include \"($(IFS='|'; echo "${higher[*]}"))/"
    if hits=$(grep -rnE "$pattern" "$layer" --include='*.h' --include='*.cpp'); then
        echo "check-layers: $layer reaches a higher layer:"
        echo "$hits"
        status=1
    fi
done
exit $status
