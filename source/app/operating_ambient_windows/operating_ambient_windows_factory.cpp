namespace factory { class factory; }

// Registers this component's implementations with the factory it is given.
void operating_ambient_windows_factory(::factory::factory * pfactory)
{
}
