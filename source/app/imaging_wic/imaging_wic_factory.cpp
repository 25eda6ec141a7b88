namespace factory { class factory; }

// Registers this component's implementations with the factory it is given.
void imaging_wic_factory(::factory::factory * pfactory)
{
}
