namespace factory { class factory; }

// Registers this component's implementations with the factory it is given.
void write_text_win32_factory(::factory::factory * pfactory)
{
}
