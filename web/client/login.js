// Shows why the sign-in came back.
const query = new URLSearchParams(location.search);
for (const why of ['refused', 'ended']) if (query.has(why)) document.getElementById(why).hidden = false;
