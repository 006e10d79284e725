package jp.orvaldi.brevlin.host;

// Where the game's frame sits in the window: scaled to fill it, centred, with
// bars where the shapes differ (as the library draws it), and the way back from
// window pixels to frame pixels for the mouse.
final class FrameFit {
    private final int frameWidth;
    private final int frameHeight;
    private volatile int[] placed;

    FrameFit(int frameWidth, int frameHeight) {
        this.frameWidth = frameWidth;
        this.frameHeight = frameHeight;
        placed = new int[] {0, 0, frameWidth, frameHeight};
    }

    void setSurface(int width, int height) {
        double aspect = (double) frameWidth / frameHeight;
        int w = width;
        int h = (int) Math.round(w / aspect);
        if (h > height) {
            h = height;
            w = Math.min(width, (int) Math.round(h * aspect));
        }
        placed = new int[] {(width - w) / 2, (height - h) / 2, w, h};
    }

    // Null outside the frame.
    float[] toFrame(int x, int y) {
        int[] p = placed;
        if (x < p[0] || y < p[1] || x >= p[0] + p[2] || y >= p[1] + p[3]) return null;
        return toFrameClamped(x, y);
    }

    // A finger already down keeps moving along the frame's edge.
    float[] toFrameClamped(int x, int y) {
        int[] p = placed;
        float fx = Math.max(0, Math.min(p[2], x - p[0]));
        float fy = Math.max(0, Math.min(p[3], y - p[1]));
        return new float[] {fx * frameWidth / p[2], fy * frameHeight / p[3]};
    }
}
