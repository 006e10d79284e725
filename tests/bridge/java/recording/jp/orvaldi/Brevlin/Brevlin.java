package jp.orvaldi.Brevlin;

import java.util.ArrayList;
import java.util.List;

// Test host: every static method the game calls records what it received, typed
// as Java sees it, so the test can read back exactly what crossed the bridge.
public final class Brevlin {
    private static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String call) {
        calls.add(call);
    }

    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    public static void setWindowSize(float width, float height) {
        record("setWindowSize(" + width + ", " + height + ")");
    }

    public static void onSceneEnter(int code) {
        record("onSceneEnter(" + code + ")");
    }

    public static void rankingShowLeaderBoard(int board) {
        record("rankingShowLeaderBoard(" + board + ")");
    }

    public static void rankingReportScore(long score, int board) {
        record("rankingReportScore(" + score + ", " + board + ")");
    }

    public static void launchWebView(String page) {
        record("launchWebView(" + page + ")");
    }

    // The length in UTF-16 units shows a character outside the BMP arrived as one pair.
    public static void launchTwitterWithMessage(String message) {
        record("launchTwitterWithMessage(" + message + ")[" + message.length() + " units, "
                + message.codePointCount(0, message.length()) + " code points]");
    }

    public static void showReviewPopup() {
        record("showReviewPopup()");
    }

    public static void reportFlurryWithGameCount(int count) {
        record("reportFlurryWithGameCount(" + count + ")");
    }

    public static void reportFlurryWithEvent(String event) {
        if (event.equals("THROW")) {
            throw new IllegalStateException("host failed on purpose");
        }
        record("reportFlurryWithEvent(" + event + ")");
    }

    public static void showOptionalAd(int count) {
        record("showOptionalAd(" + count + ")");
    }

    public static void showOptionalAdRank() {
        record("showOptionalAdRank()");
    }

    public static native float windowSizeX();

    public static native float windowSizeY();
}
