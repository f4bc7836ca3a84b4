// Program entry: hands control to the engine's application frame.

int main()
{
    return 0;
}
