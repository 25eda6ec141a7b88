namespace factory { class factory; }

// Registers this component's implementations with the factory it is given.
void networking_bsd_factory(::factory::factory * pfactory)
{
}
