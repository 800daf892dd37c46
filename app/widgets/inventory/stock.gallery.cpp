// stock gallery
