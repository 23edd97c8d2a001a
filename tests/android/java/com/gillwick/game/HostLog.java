package com.gillwick.game;

import java.util.ArrayList;
import java.util.List;

/** Every call the game made into this stand-in host, as "Class.method:arg:arg". */
final class HostLog {
    private static final List<String> calls = new ArrayList<>();

    static synchronized void add(String call) { calls.add(call); }
    static synchronized List<String> take() {
        List<String> copy = new ArrayList<>(calls);
        calls.clear();
        return copy;
    }
}
