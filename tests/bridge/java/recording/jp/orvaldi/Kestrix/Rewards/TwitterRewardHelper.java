package jp.orvaldi.Kestrix.Rewards;

public final class TwitterRewardHelper {
    public static native void tweetCompleted(boolean completed);

    public static void completeOnOtherThread(boolean completed) throws InterruptedException {
        Thread thread = new Thread(() -> tweetCompleted(completed), "reward-sdk");
        thread.start();
        thread.join();
    }
}
