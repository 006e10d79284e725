package jp.orvaldi.Brevlin;

// A host whose every method fails, the ways host code fails: an exception it throws
// itself, and ones the VM raises for a bug (a null dereference, an index out of range).
public final class Brevlin {
    private static final String absent = null;
    private static final int[] none = new int[0];

    private static void fail(String method) {
        throw new IllegalStateException("host is down: " + method);
    }

    public static void setWindowSize(float width, float height) {
        fail("setWindowSize");
    }

    public static void onSceneEnter(int code) {
        fail("onSceneEnter");
    }

    public static void rankingShowLeaderBoard(int board) {
        fail("rankingShowLeaderBoard");
    }

    public static void rankingReportScore(long score, int board) {
        none[board] = (int) score;
    }

    public static void launchWebView(String page) {
        fail("launchWebView");
    }

    public static void launchTwitterWithMessage(String message) {
        fail("launchTwitterWithMessage");
    }

    public static void showReviewPopup() {
        fail("showReviewPopup");
    }

    public static void reportFlurryWithGameCount(int count) {
        fail("reportFlurryWithGameCount");
    }

    public static void reportFlurryWithEvent(String event) {
        if (absent.equals(event)) return;
    }

    public static void showOptionalAd(int count) {
        fail("showOptionalAd");
    }

    public static void showOptionalAdRank() {
        fail("showOptionalAdRank");
    }
}
