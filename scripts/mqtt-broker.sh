# Sourced by the MQTT scripts: a mosquitto of their own on a free loopback port.
# Sets broker_port and broker_pid; broker_start again restarts on the same port.

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# broker_setup DIR: writes DIR/mosquitto.conf for a plain anonymous loopback listener.
broker_setup() {
    broker_dir=$1
    broker_port=$(free_port)
    mkdir -p "$broker_dir"
    # As root, mosquitto would become the user "mosquitto", who cannot read our folder.
    printf 'user %s\nlistener %s 127.0.0.1\nallow_anonymous true\nmax_queued_messages 1000\n' \
        "$(id -un)" "$broker_port" >"$broker_dir/mosquitto.conf"
}

broker_start() {
    mosquitto -c "$broker_dir/mosquitto.conf" >>"$broker_dir/broker.log" 2>&1 &
    broker_pid=$!
    for _ in $(seq 100); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$broker_port") 2>/dev/null; then return 0; fi
        sleep 0.05
    done
    echo "mosquitto did not start (see $broker_dir/broker.log)" >&2
    return 1
}

broker_stop() {
    kill "$broker_pid" 2>/dev/null || true
    wait "$broker_pid" 2>/dev/null || true
}

# Resident memory of process $1 in KiB.
rss_kib() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"
}

# CPU seconds (user + system) process $1 has used.
cpu_seconds() {
    awk -v hz="$(getconf CLK_TCK)" '{ printf "%.2f", ($14 + $15) / hz }' "/proc/$1/stat"
}
