package jp.orvaldi.Kestrix.Rewards;

public final class HintHelper {
    public static native void hintNormCompleted(boolean completed);

    // A host whose reward SDK answers on its own thread.
    public static void completeOnOtherThread(boolean completed) throws InterruptedException {
        Thread thread = new Thread(() -> hintNormCompleted(completed), "reward-sdk");
        thread.start();
        thread.join();
    }
}
