// The machining-model library of the host stand-in.
