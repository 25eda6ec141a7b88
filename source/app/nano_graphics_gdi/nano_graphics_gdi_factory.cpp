namespace factory { class factory; }

// Registers this component's implementations with the factory it is given.
void nano_graphics_gdi_factory(::factory::factory * pfactory)
{
}
