namespace factory { class factory; }

// Registers this component's implementations with the factory it is given.
void draw2d_gdiplus_factory(::factory::factory * pfactory)
{
}
