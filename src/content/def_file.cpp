// Definition files: see def_file.h.
