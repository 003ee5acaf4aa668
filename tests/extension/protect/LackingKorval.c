/* A libkorval.so that lacks FileSeparateGo, for the palette's check of the names it calls. */
#include <stdint.h>

typedef int32_t (*Handler)(const char *, const char *, int32_t);

int32_t AngoGo(const char *a, const char *b, const char *c, const char *d, const char *e, const char *f)
{
    (void)a, (void)b, (void)c, (void)d, (void)e, (void)f;
    return 4;
}

int32_t UnAngoGo(const char *a, const char *b)
{
    (void)a, (void)b;
    return 1;
}

void KorvalSetPromptHandler(Handler handler)
{
    (void)handler;
}
