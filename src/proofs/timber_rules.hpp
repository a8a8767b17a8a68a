#pragma once
// Timber rules: the modification factors of the load-duration classes.

// kmod of the global proof settings for the classes 0..4 (staendig, lang,
// mittel, kurz, sehr kurz); 0 for any other class.
double Get_Kmod(int duration_class);
