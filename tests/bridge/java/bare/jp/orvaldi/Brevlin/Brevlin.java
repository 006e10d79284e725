package jp.orvaldi.Brevlin;

// A host that offers none of the methods the game calls.
public final class Brevlin {
}
