#pragma once


// Writes the lower-case letters a to z and a line feed to standard output, once
// per process, after making the "_std" text atom.
void startup_text_check();
