// Keeps a folder library non-empty until its folder has sources.
