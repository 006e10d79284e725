package jp.orvaldi.Brevlin;

// A host that calls the game from a thread of its own besides the engine thread.
public final class OffThreadHost {
    private OffThreadHost() {}

    public static void tickAndDraw(int times) throws InterruptedException {
        onSecondThread(() -> {
            for (int i = 0; i < times; ++i) {
                BrevlinNative.nativeTick();
                BrevlinNative.nativeDraw();
            }
        });
    }

    // The finger held on the engine thread keeps moving while the engine thread is stuck.
    public static void moveFinger(int times, float x, float y) throws InterruptedException {
        onSecondThread(() -> {
            for (int i = 0; i < times; ++i) BrevlinNative.nativeTouchMove(x, y + i % 100);
        });
    }

    private static void onSecondThread(Runnable calls) throws InterruptedException {
        Thread thread = new Thread(calls, "second");
        thread.start();
        thread.join();
    }
}
