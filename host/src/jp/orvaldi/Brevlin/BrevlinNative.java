package jp.orvaldi.Brevlin;

// The natives of libbrevlin.so through which the host runs the game (jni/README.md).
// All of them are called on the host's engine thread, except the touches and the
// pause and resume, which the library queues when they come from elsewhere.
public final class BrevlinNative {
    private BrevlinNative() {}

    // Loads libbrevlin.so for this class loader, so that the natives bind here.
    public static void load(String path) {
        System.load(path);
    }

    public static native void nativeSetSeed(long seed);

    public static native boolean nativeInit(int frameWidth, int frameHeight, String resourcesDir,
            String dataDir);

    public static native void nativeSurfaceCreated();

    public static native void nativeSurfaceChanged(int width, int height);

    public static native void nativeTick();

    public static native void nativeDraw();

    public static native void nativeTouchDown(float x, float y);

    public static native void nativeTouchMove(float x, float y);

    public static native void nativeTouchUp(float x, float y);

    // The same for each of several fingers, told apart by the host's pointer id.
    public static native void nativePointerDown(int pointerId, float x, float y);

    public static native void nativePointerMove(int pointerId, float x, float y);

    public static native void nativePointerUp(int pointerId, float x, float y);

    public static native void nativePause();

    public static native void nativeResume();

    public static native void nativeSetLogLevel(int level);

    public static native void nativeShutdown();
}
