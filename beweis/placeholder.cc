// The proof program's modules live here.
