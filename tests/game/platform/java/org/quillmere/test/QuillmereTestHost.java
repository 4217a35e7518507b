package org.quillmere.test;

import java.util.ArrayList;
import java.util.List;

/** Stands in for the game's Android activity: each request records its name. */
public final class QuillmereTestHost {
    private static final List<String> calls = new ArrayList<>();

    private QuillmereTestHost() {}

    private static synchronized void record(String name) {
        calls.add(name);
    }

    public static void loadRewardedVideoAd() { record("loadRewardedVideoAd"); }

    public static void loadIntestial() { record("loadIntestial"); }

    public static void showIntestial() { record("showIntestial"); }

    public static void rateMe() { record("rateMe"); }

    public static void privacyPolicy() { record("privacyPolicy"); }

    public static void closeApp() { record("closeApp"); }

    /** The names recorded so far, oldest first, joined by commas. */
    public static synchronized String recordedCalls() {
        return String.join(",", calls);
    }

    public static synchronized void clearCalls() {
        calls.clear();
    }

    /** A host method that fails after it has started. */
    public static void failingRequest() {
        record("failingRequest");
        throw new IllegalStateException("the host could not serve the request");
    }

    /** Not "()V": takes an argument. */
    public static void requestWithArgument(int value) { record("requestWithArgument"); }

    /** Not "()V": returns a value. */
    public static int requestWithResult() {
        record("requestWithResult");
        return 1;
    }

    /** "()V" but not static. */
    public void instanceRequest() { record("instanceRequest"); }
}
