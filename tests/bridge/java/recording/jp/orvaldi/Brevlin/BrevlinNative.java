package jp.orvaldi.Brevlin;

// The natives through which a host runs the game (jni/README.md).
public final class BrevlinNative {
    // Loads libbrevlin.so for this class loader, so that its callbacks bind here.
    public static void load(String path) {
        System.load(path);
    }

    public static native boolean nativeInit(int frameWidth, int frameHeight, String resourcesDir,
            String dataDir);

    public static native void nativeTick();

    public static native void nativeSurfaceCreated();

    public static native void nativeSurfaceChanged(int width, int height);

    public static native void nativeDraw();

    public static native void nativeSetSeed(long seed);

    public static native void nativeTouchDown(float x, float y);

    public static native void nativeTouchMove(float x, float y);

    public static native void nativeTouchUp(float x, float y);

    public static native void nativePause();

    public static native void nativeResume();

    public static native void nativeSetLogLevel(int level);

    public static native void nativeShutdown();
}
