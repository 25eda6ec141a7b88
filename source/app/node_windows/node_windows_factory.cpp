namespace factory { class factory; }

// Registers this component's implementations with the factory it is given.
void node_windows_factory(::factory::factory * pfactory)
{
}
