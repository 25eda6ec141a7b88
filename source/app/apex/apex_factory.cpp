namespace factory { class factory; }

// Registers this layer's implementations with the factory it is given.
void apex_factory(::factory::factory * pfactory)
{
}
