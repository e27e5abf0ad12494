// The frame: see frame.h.
