// Built only by the test that a warning stops the test build: the variable below is unused.
int main()
{
    int unused = 0;
    return 0;
}
