// The library's exported entry points; each reports failure until its converter is built.
extern "C" {

__attribute__((visibility("default"))) int Xml2Bin(const char *, const char *)
{
    return -1;
}

} // extern "C"
